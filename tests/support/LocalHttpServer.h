// A small HTTP server on 127.0.0.1 for download tests, run by python3:
//   /<path>         the file of that path (percent-decoded) below the served folder
//   /partial        promises 100000 bytes, sends 10 and hangs up
//   /redirect       302 to /hello.txt
//   anything else   404
// Stopped when the object goes.
#pragma once

#include "HelperStart.h"

#include <QProcess>
#include <QString>

// Runs the server as a child python3 process for the object's lifetime; port() stays 0 when no
// port was read, and FirstLineOfHelper has then already failed the test.
class LocalHttpServer
{
public:
    explicit LocalHttpServer(const QString &folder)
    {
        // A file is served only when its real path lies below the folder, so ".." or symlinks out
        // of it fall through; the special paths are reached only when no file of that name exists.
        // Port 0 lets the system pick a free port, printed first with flush so the parent reads
        // it.
        static const char script[] = R"PY(
import http.server, os, sys, urllib.parse
root = sys.argv[1]
class H(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a): pass
    def do_GET(self):
        p = os.path.realpath(os.path.join(root, urllib.parse.unquote(self.path.split('?')[0]).lstrip('/')))
        if p.startswith(os.path.realpath(root) + os.sep) and os.path.isfile(p):
            data = open(p, 'rb').read()
            self.send_response(200)
            self.send_header('Content-Length', str(len(data)))
            self.end_headers()
            self.wfile.write(data)
            return
        if self.path == '/partial':
            self.send_response(200)
            self.send_header('Content-Length', '100000')
            self.end_headers()
            self.wfile.write(b'0123456789')
            self.wfile.flush()
            self.close_connection = True
            return
        if self.path == '/redirect':
            self.send_response(302)
            self.send_header('Location', '/hello.txt')
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        self.send_error(404)
s = http.server.HTTPServer(('127.0.0.1', 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
)PY";
        m_process.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), folder});
        // toInt gives 0 for an empty or non-numeric first line.
        m_port = FirstLineOfHelper(m_process, QStringLiteral("python's HTTP server")).toInt();
    }
    ~LocalHttpServer()
    {
        // serve_forever never returns on its own, so the process is killed and then waited for up
        // to 5 seconds before QProcess goes.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }

private:
    QProcess m_process;
    int m_port = 0;
};
