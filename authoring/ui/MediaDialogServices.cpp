/*
 * Builds the media-step context whose callbacks send conversion to the converter window, questions
 * and messages to prompter boxes, and progress to the shared progress window.
 */
#include "ui/MediaDialogServices.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "ui/MediaConvertFrm.h"
#include "ui/ProgressFrm.h"

#include <QWidget>

TMediaStepContext WindowMediaContext(const QString &projectFolder, const QString &caption)
{
    TMediaStepContext context;
    context.ProjectFolder = projectFolder;
    context.Convert = [](TConversionKind kind, const QString &source, const QString &target) {
        return RunConverterForm(kind, source, target, DefaultConverterTools());
    };
    // The caption is copied into the lambda, so the question keeps the dialog's title after the
    // caller's string is gone.
    context.AskYesNo = [caption](const QString &question) {
        return prompter().MessageBox(question, caption, TMsgButtons::YesNo, TMsgIcon::Warning) == TMsgResult::Yes;
    };
    context.ShowError = [](const QString &text) {
        prompter().MessageBox(text, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    };
    context.ShowInfo = [](const QString &text) {
        prompter().MessageBox(text, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Information);
    };
    context.Progress = &ProgressWindow();
    return context;
}

void TellInputProblem(const TInputProblem &problem, QWidget *field)
{
    prompter().MessageBox(problem.Message, problem.Title, TMsgButtons::Ok, TMsgIcon::Warning);
    // Focus moves only to a field that is shown, since a hidden one cannot take it.
    if (field && field->isVisible())
        field->setFocus();
}
