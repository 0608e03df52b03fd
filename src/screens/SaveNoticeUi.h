#pragma once
// The save notice's banner: a long-lived object with its own canvas (sorting order 900: above every
// screen's panels and the alert dialog, under the ad overlay), a dark strip near the top of the screen
// with one line of text. It catches no presses.

class SaveNotice;

// Builds it once (a later call returns the existing one).
SaveNotice* BuildSaveNotice();
