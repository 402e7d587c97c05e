// The routines of U_Funcoes that need the widgets or the application object.
#include "shared/U_Funcoes.h"

#include "platform/app/Application.h"

#include <QComboBox>
#include <QDir>
#include <algorithm>

void ListaSkins(const QString& pasta, QComboBox* combo)
{
    if (!combo)
        return;
    QStringList nomes;
    const QDir dir(pasta);
    // Hidden and system files are listed too; "." and ".." are excluded.
    const QStringList arquivos = dir.entryList({QStringLiteral("*.skn")},
                                               QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& a : arquivos) {
        if (!a.contains(u'.'))
            continue;
        // Drops the last four characters, the ".skn" the mask matched.
        nomes << a.left(a.size() - 4);
    }
    // Case is ignored first, then names equal but for case are ordered by code point so the order
    // is fixed: "Azul" comes before "azul".
    std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    combo->clear();
    combo->addItems(nomes);
}

void InstalaTratamentoErros(tavro::app::Application& app, TratamentoErros tratamento)
{
    // The lambda owns the moved TratamentoErros for as long as the application keeps the handler.
    app.setExceptionHandler([t = std::move(tratamento)](std::exception_ptr e) { ApplicationEvents1Exception(e, t); });
}
