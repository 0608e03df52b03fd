#pragma once
// The loading panel of a screen: a dark cover with "불러오는 중..." and a progress bar, driven by the
// screen's LoadingSceneManager (built here with it). The run screen has one for its restart and next buttons.

class LoadingSceneManager;
class Transform;

LoadingSceneManager* BuildLoadingUi(Transform* canvasRoot);
