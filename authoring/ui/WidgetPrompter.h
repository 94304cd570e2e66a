// The program's prompter: Qt message boxes, file dialogs and the desktop's
// opening of documents.
#pragma once

// Makes the widget prompter the default of prompter(); the window calls it
// when it is created.
void InstallWidgetPrompter();

// True when the program runs without a screen (QT_QPA_PLATFORM offscreen or
// minimal): no box or dialog could be answered.
bool RunsWithoutScreen();
