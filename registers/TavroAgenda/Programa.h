#pragma once
// TavroAgenda's start-up: no launch word; the window connects and, without a database, the
// program ends after the message.
int ExecutaTavroAgenda(int argc, char** argv);
