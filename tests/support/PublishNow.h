// Publish Now in a shown main window, the publish dialog closed once its run
// has ended; cancelled at the limit, which fails the test.
#pragma once

#include "ModalAnswer.h"
#include "ui/MainFrm.h"
#include "ui/PublishFrm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTimer>

inline void PublishNow(TMainForm &form)
{
    QTimer closer;
    const QDeadlineTimer limit(120000);
    QObject::connect(&closer, &QTimer::timeout, [&closer, &limit] {
        auto *dialog = dynamic_cast<TPublishForm *>(QApplication::activeModalWidget());
        if (dialog && dialog->btnOK->text() == QStringLiteral("Close")) {
            dialog->btnOK->click();
        } else if (limit.hasExpired()) {
            closer.stop();
            ADD_FAILURE() << "the publish dialog did not finish";
            modalanswer::RejectOpenModals();
        }
    });
    closer.start(20);
    form.btnPublishNowClick();
}
