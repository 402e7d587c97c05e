#pragma once
// PainelTextos' start-up: the connection (its message when it fails; the panel then opens
// empty), the main window maximized, the message loop. No launch word.
int ExecutaPainelTextos(int argc, char** argv);
