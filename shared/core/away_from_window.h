#pragma once

#include "shared/core/wait_panel.h"

#include <atomic>
#include <chrono>
#include <future>

// Runs `work` on a thread of its own while the panel shows, so that the window keeps
// painting and "Cancelar" can end a slow answer; returns its result or throws its error.
// `work` is handed a flag that "Cancelar" sets: it must stop soon once it is set, and must
// not touch widgets. The panel holds every other input meanwhile.
template <class Work>
auto awayFromWindow(WaitPanel& panel, Work&& work) {
  std::atomic<bool> cancelled{false};
  auto result = std::async(std::launch::async, [&work, &cancelled] { return work(&cancelled); });
  panel.showNow();
  while (result.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
    if (!panel.keepWaiting())
      cancelled = true;
  panel.hide();
  return result.get();
}
