// Result of a PDF library call: a 32-bit code (bit 31 set = error, bit 30
// set = warning, anything else success) with the text that error boxes show.
#pragma once

#include <QString>

#include <cstdint>

constexpr uint32_t kPdfOk = 0;
constexpr uint32_t kPdfErrorBit = 0x80000000u;
// The open was ended by Cancel in the password dialog.
constexpr uint32_t kPdfErrPasswordCancelled = 0x821427ADu;
constexpr uint32_t kPdfErrEncrypted = 0x80000023u;  // protected, no password matched
constexpr uint32_t kPdfErrOpen = 0x80000001u;       // not a PDF, damaged or unreadable
constexpr uint32_t kPdfErrSave = 0x80000002u;       // the document could not be written

struct TPdfResult
{
    uint32_t Code = kPdfOk;
    QString Facility;  // where it failed: "Security", "PDF Structure", "System", ...
    QString Text;      // what failed, in the library's words

    bool Failed() const { return (Code & kPdfErrorBit) != 0; }
    static TPdfResult Ok() { return {}; }
    static TPdfResult Error(uint32_t code, const QString &facility, const QString &text)
    {
        return {code | kPdfErrorBit, facility, text};
    }
};

// "" unless the result is an error (warnings count as success); otherwise
// "Error [<facility>]: <text>", an empty part leaving its place empty.
QString FormatPdfError(const TPdfResult &result);

// The box of an import whose PDF cannot be used: the file and where to send it.
QString FailToProcessText(const QString &fileName);

// Why a page file could not be written, in the system's words:
// "Cannot write <file>: <reason>" (for ENOSPC "No space left on device").
QString PageWriteFailureText(const QString &fileName, int errorNumber);
// True when why is such a text: the page was drawn, the system refused it.
bool IsPageWriteFailure(const QString &why);

// The box of an import whose pages could not be made. why names the user's
// PDF wherever it named the program's working copy; a page file that the
// system would not take (a full disk) is told as that, without blaming the
// PDF; any other failure asks for the PDF as FailToProcessText does.
QString ImportFailureText(const QString &sourceFile, const QString &workingCopy, QString why);
