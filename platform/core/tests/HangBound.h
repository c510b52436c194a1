// The one bound of a test's wait for a state: it only ends a hang. A wait is for the state the step
// brings about, however long a busy machine takes; none decides a result by running out, so each is
// bounded by this generous time alone.
#pragma once

inline constexpr int kHangBoundMs = 60000;
