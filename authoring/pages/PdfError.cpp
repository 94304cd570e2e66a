#include "pages/PdfError.h"

#include "book/MakerInfo.h"

QString FormatPdfError(const TPdfResult &result)
{
    if (!result.Failed())
        return {};
    return QStringLiteral("Error [%1]: %2").arg(result.Facility, result.Text);
}

QString FailToProcessText(const QString &fileName)
{
    const QString address = ReadMakerInfo().SupportEmail;
    return QStringLiteral("Fail to process this PDF:\r\n\r\n%1\r\n\r\n").arg(fileName) +
           QStringLiteral("Please send this PDF file to %1 so that we can look into it.")
               .arg(address.isEmpty() ? QStringLiteral("our support team") : address);
}
