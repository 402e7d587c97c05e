// ReprodutorAvulso: the standalone player ("Corvel - Player"). No database, no launch word.
#include "platform/app/Application.h"
#include "platform/clock/Clock.h"
#include "platform/fs/AtomicFile.h"
#include "standalone-player/UReprodutor.h"

#include <QDateTime>
#include <QFile>

using namespace tavro;

int main(int argc, char** argv)
{
    app::Application a(argc, argv);
    app::initApplication(a, QStringLiteral("Corvel - Player"));
    clock::SystemClock relogio;
    avulso::AmbienteReprodutor amb;
    amb.relogio = &relogio;
    amb.pastaPrograma = app::programFolder();
    // TAVRO_REPRODUTOR_LOG=<file>: one line per file started ("tocando 1:A.MP3") and at the
    // end of the list ("fim da lista").
    const QString log = qEnvironmentVariable("TAVRO_REPRODUTOR_LOG");
    if (!log.isEmpty())
        amb.aoTocar = [log](const QString& faixa) {
            fs::appendWhole(log, [&](bool) {
                return (faixa.isEmpty() ? QStringLiteral("fim da lista\n") : QStringLiteral("tocando %1\n").arg(faixa)).toUtf8();
            });
        };
    const QStringList args = a.arguments();
    avulso::TfrmReprodutor janela(amb, args.size() > 1 ? args[1] : QString());
    janela.show();
    return a.exec();
}
