#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tallovik {

// Runs work(i) for every i of 0 .. count - 1 on `jobs` threads (at least one, at most one a
// task), each task on one thread start to end, taken in order. `onProgress`, when given, is called
// on the calling thread about every `progressEveryMs` while the workers run, and once when all are
// done. Tasks that write only their own results give the same results for any number of jobs.
void RunInParallel(size_t count, int32_t jobs, int32_t progressEveryMs,
                   const std::function<void(size_t task)>& work,
                   const std::function<void()>& onProgress);

}  // namespace tallovik
