// Calling a hook of the program's seams (a std::function a part may leave empty): an empty hook does nothing.
#pragma once

#include <utility>

template <typename Hook, typename... Args>
void RunHook(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}
