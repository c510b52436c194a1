// The keyer speed commands the Keyer menu and the keyer status popup run: the command layer's own.
#pragma once

#include "client/commands/Commandactions.h"
