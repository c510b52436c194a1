// The watcher of every box and form a test meets (`TBoxWatcher`) lives with the message sink it stands
// in for, so that the tests of every layer hand their boxes to it.
#pragma once

#include "platform/ui/tests/BoxWatcher.h"
