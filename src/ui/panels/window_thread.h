#pragma once
// Whether the calling thread is the window thread, for the panels' hooks that
// both the run thread and the window thread call. One thread-local read, so
// the run thread's test after every instruction costs next to nothing.

inline thread_local bool tOnWindowThread = false;

// Called by a panel as it is created on the window thread.
inline void MarkWindowThread() { tOnWindowThread = true; }
inline bool OnWindowThread() { return tOnWindowThread; }
