// Whether bytes are well-formed XML, checked by Qt's stream reader, which
// knows nothing of the writers under test.
#pragma once

#include <QByteArray>
#include <QXmlStreamReader>

inline bool IsWellFormedXml(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}
