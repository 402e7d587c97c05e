// A guarded program as the staff programs are built: the guard first, then its work, which here
// is a record of its start in the station's Txt folder ("<program>-iniciado.txt", one argument a
// line). With TAVRO_PROBE_JANELA it holds that window title and records "trazido" when asked to
// the front; with TAVRO_PROBE_FICA it keeps running (at most 30 s).
#include "shared/Lancamento.h"

#include "platform/app/Application.h"
#include "platform/app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace {
void registra(const QString& linha)
{
    const QString txt = QDir(tavro::app::programFolder()).filePath(QStringLiteral("Txt"));
    QDir().mkpath(txt);
    QFile f(QDir(txt).filePath(QStringLiteral(PROGRAMA "-iniciado.txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write((linha + u'\n').toUtf8());
}
} // namespace

int main(int argc, char** argv)
{
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral(PROGRAMA));
    if (!VerificaPalavraLancamento(QStringLiteral(PROGRAMA), app.arguments()))
        return 0;

    QWidget janela;
    tavro::app::SingleInstance instancia(qEnvironmentVariable("TAVRO_PROBE_JANELA"));
    if (qEnvironmentVariableIsSet("TAVRO_PROBE_JANELA")) {
        instancia.claim();
        janela.setWindowTitle(qEnvironmentVariable("TAVRO_PROBE_JANELA"));
        janela.show();
        instancia.setWindow(&janela);
        QObject::connect(&instancia, &tavro::app::SingleInstance::raiseRequested, [] { registra("trazido"); });
    }
    registra(app.arguments().mid(1).join(u'\n'));
    if (!qEnvironmentVariableIsSet("TAVRO_PROBE_FICA"))
        return 0;
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return app.exec();
}
