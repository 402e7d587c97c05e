// CriaEstacaoDemo <folder> [--rapida] [--dia AAAA-MM-DD]: builds a demo station folder.
#include "demo/CriaEstacao.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    QCoreApplication app(argc, argv);
    OpcoesEstacao o;
    const QStringList args = app.arguments().mid(1);
    // Any argument that is not a flag becomes the folder, so the last one wins; a trailing "--dia"
    // with no value after it also lands there as the folder.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rapida"))
            o.rapida = true;
        else if (args[i] == QLatin1String("--dia") && i + 1 < args.size())
            o.dia = QDate::fromString(args[++i], QStringLiteral("yyyy-MM-dd"));
        else
            o.pasta = args[i];
    }
    // Exit codes: 2 for bad usage, 1 when the build fails, 0 on success.
    if (o.pasta.isEmpty() || !o.dia.isValid()) {
        std::fprintf(stderr, "uso: CriaEstacaoDemo <pasta> [--rapida] [--dia AAAA-MM-DD]\n");
        return 2;
    }
    // Progress on one line at a terminal: each step writes over the one before.
    const bool terminal = ::isatty(STDERR_FILENO);
    o.progresso = [terminal](const QString& s) {
        // At a terminal, \r returns to the line start and \033[K clears what remains, so a shorter
        // step leaves no tail of the longer one before it.
        std::fprintf(stderr, terminal ? "\r%s\033[K" : "%s\n", s.toLocal8Bit().constData());
    };
    const QString error = CriaEstacaoDemo(o);
    // Ends the overwritten progress line so the error message or prompt starts on a fresh line.
    if (terminal)
        std::fputc('\n', stderr);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "Erro: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
