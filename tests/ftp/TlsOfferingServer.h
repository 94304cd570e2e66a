// A minimal FTP server on 127.0.0.1 (python3's standard library) that offers
// explicit TLS with a self-signed certificate (tests/fixtures/ftp) and,
// refused, goes on in the clear: enough for a login and PWD. It prints "AUTH"
// on its output when a client asked for TLS. Stopped when the object goes.
#pragma once

#include "HelperStart.h"
#include "TestPaths.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>

class TlsOfferingServer
{
public:
    TlsOfferingServer()
    {
        static const char script[] = R"PY(
import socketserver, ssl, sys
pem = sys.argv[1]
class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        conn = self.request
        stream = [conn.makefile('rwb', buffering=0)]
        def send(line):
            stream[0].write((line + '\r\n').encode())
        send('220 ready')
        while True:
            line = stream[0].readline()
            if not line:
                return
            command = line.decode(errors='replace').strip().split(' ', 1)[0].upper()
            if command == 'AUTH':
                print('AUTH', flush=True)
                send('234 go ahead')
                context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
                context.load_cert_chain(pem)
                try:
                    conn = context.wrap_socket(conn, server_side=True)
                except (ssl.SSLError, OSError):
                    return  # the client refused the certificate
                stream[0] = conn.makefile('rwb', buffering=0)
            elif command == 'USER':
                send('331 password please')
            elif command == 'PASS':
                send('230 logged in')
            elif command in ('PBSZ', 'PROT'):
                send('200 ok')
            elif command == 'PWD':
                send('257 "/" is the current directory.')
            elif command == 'QUIT':
                send('221 bye')
                return
            else:
                send('502 not here')
class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
server = Server(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";
        const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        m_process.start(python, {QStringLiteral("-c"), QString::fromLatin1(script),
                                 testpaths::sourceDir() + "/tests/fixtures/ftp/self-signed.pem"});
        m_port = FirstLineOfHelper(m_process, QStringLiteral("the TLS-offering FTP server")).toInt();
    }
    ~TlsOfferingServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }
    // Whether a client has asked for TLS so far.
    bool SawAuth()
    {
        m_process.waitForReadyRead(100);
        m_output += m_process.readAll();
        return m_output.contains("AUTH");
    }

private:
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
};
