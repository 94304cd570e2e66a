// An FTP server on 127.0.0.1 (pyftpdlib) with the one user "user" /
// "secret pass" whose home is the given folder. Stopped when the object goes.
#pragma once

#include "HelperStart.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>

class LocalFtpServer
{
public:
    explicit LocalFtpServer(const QString &home)
    {
        static const char script[] = R"PY(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_user("user", "secret pass", sys.argv[1], perm="elradfmwMT")
FTPHandler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever()
)PY";
        // Debian's own interpreter has the package, whatever python3 comes first on PATH.
        const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        m_process.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), home});
        m_port = FirstLineOfHelper(m_process, QStringLiteral("pyftpdlib's FTP server")).toInt();
    }
    ~LocalFtpServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};
