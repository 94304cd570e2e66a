// Answers the next modal dialog of a type once it is shown (the test's exec()
// call is then inside its event loop). A test waiting on a dialog fails
// instead of hanging: when no such dialog comes within the limit, the answer
// fails with the dialog still open, or the dialog is still open at the limit
// after its answer, the test fails and every open modal dialog is rejected,
// so that exec() returns and the test's own checks run.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>

namespace modalanswer {

constexpr int kLimitMs = 10000;

// Rejects every shown modal dialog (an inner one's exec() returns first).
inline void RejectOpenModals()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible() && dialog->isModal())
            dialog->reject();
}

inline std::string CurrentTestName()
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + "." + test->name() : std::string();
}

// Looks for the dialog every 10 ms until it has answered it, the limit has
// passed or the test that started it has ended.
template <typename Dialog>
class Watch
{
public:
    Watch(std::function<void(Dialog *)> answer, int limitMs)
        : m_answer(std::move(answer)), m_deadline(limitMs), m_test(CurrentTestName())
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start(10);
    }
    bool Answered() const { return m_answered; }
    bool TimedOut() const { return m_timedOut; }
    // Also while the answer runs: it may run event loops of its own.
    bool Watching() const { return m_answering || m_timer.isActive(); }
    void Stop() { m_timer.stop(); }

private:
    void Tick()
    {
        if (CurrentTestName() != m_test) {
            m_timer.stop();  // left over from an earlier test
            return;
        }
        if (m_answered) {
            // The answered dialog must close by the limit.
            if (!m_shown || !m_shown->isVisible()) {
                m_timer.stop();
            } else if (m_deadline.hasExpired()) {
                m_timer.stop();
                m_timedOut = true;
                ADD_FAILURE() << Dialog::staticMetaObject.className() << " stayed open after its answer";
                RejectOpenModals();
            }
            return;
        }
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            m_answered = true;
            m_shown = dialog;
            m_timer.stop();
            m_answering = true;
            m_answer(dialog);
            m_answering = false;
            if (::testing::Test::HasFatalFailure() && m_shown && m_shown->isVisible())
                RejectOpenModals();  // the answer stopped half way
            else if (m_shown && m_shown->isVisible())
                m_timer.start();  // watched until it closes
        } else if (m_deadline.hasExpired()) {
            m_timer.stop();
            m_timedOut = true;
            ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " was shown";
            RejectOpenModals();
        }
    }

    std::function<void(Dialog *)> m_answer;
    QDeadlineTimer m_deadline;
    std::string m_test;
    QPointer<Dialog> m_shown;
    QTimer m_timer;
    bool m_answered = false;
    bool m_answering = false;
    bool m_timedOut = false;
};

} // namespace modalanswer

// Answers the next Dialog shown, from a watch that lives until it is done.
template <typename Dialog>
void WhenShown(std::function<void(Dialog *)> answer, int limitMs = modalanswer::kLimitMs)
{
    auto *watch = new modalanswer::Watch<Dialog>(std::move(answer), limitMs);
    auto *reaper = new QTimer(qApp);
    QObject::connect(reaper, &QTimer::timeout, reaper, [watch, reaper] {
        if (!watch->Watching()) {
            // Stopped first: outside an event loop the deferred delete waits,
            // and a later tick would reach the deleted watch.
            reaper->stop();
            delete watch;
            reaper->deleteLater();
        }
    });
    reaper->start(50);
}

// Runs trigger, which opens a Dialog, and answers the dialog. The test fails
// when trigger returns without one having been shown.
template <typename Dialog>
bool AnswerModal(const std::function<void()> &trigger, std::function<void(Dialog *)> answer,
                 int limitMs = modalanswer::kLimitMs)
{
    modalanswer::Watch<Dialog> watch(std::move(answer), limitMs);
    trigger();
    watch.Stop();
    if (!watch.Answered() && !watch.TimedOut())
        ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " was shown";
    return watch.Answered();
}
