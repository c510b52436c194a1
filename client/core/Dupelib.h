// The call database binding that the application core owns lives with the contest host.
#pragma once

#include "client/contesthost/Dupelib.h"
