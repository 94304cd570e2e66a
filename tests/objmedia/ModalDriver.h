// Answers the next modal dialog of a type: the function runs on it once it
// is shown (the test's exec() call is then inside its event loop).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

template <typename Dialog>
void WhenShown(std::function<void(Dialog *)> answer, int triesLeft = 500)
{
    QTimer::singleShot(10, qApp, [answer = std::move(answer), triesLeft]() mutable {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            answer(dialog);
            return;
        }
        if (triesLeft > 0)
            WhenShown<Dialog>(std::move(answer), triesLeft - 1);
    });
}
