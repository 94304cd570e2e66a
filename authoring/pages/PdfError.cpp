#include "pages/PdfError.h"

QString FormatPdfError(const TPdfResult &result)
{
    if (!result.Failed())
        return {};
    return QStringLiteral("Error [%1]: %2").arg(result.Facility, result.Text);
}
