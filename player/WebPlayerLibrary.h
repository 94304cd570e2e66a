// The player control of the programs on Qt WebEngine, loaded from its
// library (libquillora_webplayer.so): beside the program, else where the
// build or the installation put it, since a package runs from wherever the
// publication lies. Links out of the book go to the desktop.
#pragma once

class PlayerControl;
class QWidget;

// Null, after saying why on the standard error, when it cannot be loaded.
PlayerControl *LoadWebPlayerControl(QWidget *parent);
