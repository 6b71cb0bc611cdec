#pragma once
// QUILLON_OUT_OF_LINE keeps a function out of its callers on the run's hot
// path: inlined, it would take registers that the caller's usual path needs,
// and that path would save and restore them every time.
#if defined(__GNUC__) || defined(__clang__)
#define QUILLON_OUT_OF_LINE [[gnu::noinline]]
#else
#define QUILLON_OUT_OF_LINE
#endif
