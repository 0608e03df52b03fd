#pragma once
// The developers' run panel (RecordingTest) on the run screen: a small "DEV" button at the left edge that
// opens and closes it. Built only with the developer switch on.

class Transform;
class RecordingTest;

RecordingTest* BuildRecordingTestUi(Transform* canvasRoot);
