#pragma once
// The buttons of the settings tab's record editors (the pauses, the windows of automatic
// operation): "Alterar", "Cancelar" and "Excluir" over a dataset whose fields sit on one panel,
// enabled only while a record is edited or inserted. GUI thread.
#include "platform/app/Messages.h"
#include "platform/db/Dataset.h"

#include <QWidget>

struct EditorRegistro {
    tavro::db::Dataset& dados;
    QWidget* painel;    // the fields
    QWidget* primeiro;  // the field that takes the focus

    // Once, when the panel is built: the panel goes off whenever the record leaves edit or
    // insert by other ways than these buttons (Esc in one of its boxes).
    void Acompanha() const
    {
        QObject::connect(&dados, &tavro::db::Dataset::dataChange, painel, [d = &dados, p = painel](int campo) {
            if (campo < 0 && d->state() != tavro::db::DatasetState::Edit && d->state() != tavro::db::DatasetState::Insert)
                p->setEnabled(false);
        });
    }
    bool Editando() const
    {
        return dados.state() == tavro::db::DatasetState::Edit || dados.state() == tavro::db::DatasetState::Insert;
    }
    // "Alterar": the current record, when there is one.
    void Altera() const
    {
        if (!dados.isActive() || dados.isEmpty())
            return;
        dados.edit();
        painel->setEnabled(true);
        primeiro->setFocus();
    }
    void Cancela() const
    {
        if (Editando())
            dados.cancel();
        painel->setEnabled(false);
    }
    // "Excluir": while editing only a cancel; else, once confirmed, the record goes (applied and
    // committed at once).
    void Exclui(QWidget* janela) const
    {
        if (Editando()) {
            dados.cancel();
            return;
        }
        auto& mensagens = tavro::app::messages();
        if (!dados.isActive() || dados.isEmpty()
            || !mensagens.confirmTitled(QStringLiteral("Confirmação"), QStringLiteral("Confirma a exclusão?"), janela))
            return;
        try {
            dados.remove();
            dados.applyUpdates();
        } catch (const std::exception& e) {
            mensagens.error(QString::fromStdString(e.what()), janela);
        }
        painel->setEnabled(false);
    }
};
