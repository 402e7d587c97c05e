/*
 * The player's main window, which answers the data module's PrincipalHooks with fixed replies:
 * commercial play always enabled, never updating a break, break clicks ignored.
 */
#pragma once
// The player's main window.
#include "player/UDM1.h"

#include <QMainWindow>

class TfrmPrincipal : public QMainWindow, public PrincipalHooks {
    Q_OBJECT
public:
    explicit TfrmPrincipal(TDM1& dm, QWidget* parent = nullptr);

    // PrincipalHooks
    bool SBPlayComercialEnabled() const override { return true; }
    bool AtualizandoBreak() const override { return false; }
    void LBBreakClick() override {}

private:
    TDM1& DM1;
};
