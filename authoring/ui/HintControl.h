// A hint balloon shown under a control for five seconds (the page editor
// shows one under an object it has just added).
#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QTimer;
class QWidget;

// Where the balloon's top left corner goes for a control with these bounds
// in its parent: the control's left edge and bottom edge.
QPoint HintAnchorPoint(const QRect &controlGeometry);

class THintControl : public QObject
{
    Q_OBJECT

public:
    explicit THintControl(QObject *owner = nullptr);
    ~THintControl() override;

    QLabel *HintWindow = nullptr;
    QTimer *HideTimer = nullptr;
    QPointer<QWidget> AnchorControl;  // set by the owner before ShowHintText

    void ShowHintText(const QString &text);
    // An empty text hides the balloon; the text already shown leaves it (and
    // its timer) alone; another text moves it under control and shows it
    // for five seconds.
    void ShowHintAt(const QString &text, QWidget *control);
    void HideTimerTimer();

    static constexpr int ShowMilliseconds = 5000;
    static constexpr int DefaultHidePause = 2500;
};
