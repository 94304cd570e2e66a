/*
 * Builds the texts shown when a PDF import fails. A failed page write is known only by the prefix
 * that PageWriteFailureText puts before it, which IsPageWriteFailure and ImportFailureText test.
 */
#include "pages/PdfError.h"

#include "book/MakerInfo.h"

#include <cstring>

namespace {

const QString kCannotWrite = QStringLiteral("Cannot write ");

} // namespace

QString FormatPdfError(const TPdfResult &result)
{
    if (!result.Failed())
        return {};
    return QStringLiteral("Error [%1]: %2").arg(result.Facility, result.Text);
}

QString FailToProcessText(const QString &fileName)
{
    // With no support address set, the text asks for the file to be sent to the support team
    // instead.
    const QString address = ReadMakerInfo().SupportEmail;
    return QStringLiteral("Fail to process this PDF:\r\n\r\n%1\r\n\r\n").arg(fileName) +
           QStringLiteral("Please send this PDF file to %1 so that we can look into it.")
               .arg(address.isEmpty() ? QStringLiteral("our support team") : address);
}

QString PageWriteFailureText(const QString &fileName, int errorNumber)
{
    return kCannotWrite + fileName + ": " + QString::fromLocal8Bit(std::strerror(errorNumber));
}

bool IsPageWriteFailure(const QString &why) { return why.startsWith(kCannotWrite); }

QString ImportFailureText(const QString &sourceFile, const QString &workingCopy, QString why)
{
    // Puts the user's file name where the reason names the working copy.
    if (!workingCopy.isEmpty())
        why.replace(workingCopy, sourceFile);
    if (why.startsWith(kCannotWrite))
        return QStringLiteral("The pages of this PDF could not be saved:\r\n\r\n%1\r\n\r\n").arg(sourceFile) + why;
    // Any other reason follows the general request for the file, after a blank line.
    QString text = FailToProcessText(sourceFile);
    if (!why.isEmpty())
        text += QStringLiteral("\r\n\r\n") + why;
    return text;
}
