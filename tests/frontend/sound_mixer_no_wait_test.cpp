// The sound device's pull never waits for the game thread and never allocates or frees: this
// program is linked with the locking calls of the C library wrapped (see CMakeLists.txt) and
// replaces the global allocation functions, and counts what the mixer's pull calls on the
// thread that watches it. A mixer that took a mutex, made a block or dropped the last hold on
// a clip while pulling would be counted here.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "frontend/sound_mixer.h"

// The replacements below hand out malloc's memory for new and give it back with free, as a
// replacement may; GCC, seeing both inlined, takes the pair for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
thread_local bool watching = false;
thread_local int waits = 0;
thread_local int allocations = 0;

// Counts a call made while watching, outside the counting itself.
void counted(int& what) {
  if (watching) ++what;
}
}  // namespace

extern "C" {
int __real_pthread_mutex_lock(pthread_mutex_t* m);
int __real_pthread_mutex_trylock(pthread_mutex_t* m);
int __real_pthread_rwlock_rdlock(pthread_rwlock_t* l);
int __real_pthread_rwlock_wrlock(pthread_rwlock_t* l);
int __real_pthread_cond_wait(pthread_cond_t* c, pthread_mutex_t* m);
int __wrap_pthread_mutex_lock(pthread_mutex_t* m) {
  counted(waits);
  return __real_pthread_mutex_lock(m);
}
int __wrap_pthread_mutex_trylock(pthread_mutex_t* m) {
  counted(waits);
  return __real_pthread_mutex_trylock(m);
}
int __wrap_pthread_rwlock_rdlock(pthread_rwlock_t* l) {
  counted(waits);
  return __real_pthread_rwlock_rdlock(l);
}
int __wrap_pthread_rwlock_wrlock(pthread_rwlock_t* l) {
  counted(waits);
  return __real_pthread_rwlock_wrlock(l);
}
int __wrap_pthread_cond_wait(pthread_cond_t* c, pthread_mutex_t* m) {
  counted(waits);
  return __real_pthread_cond_wait(c, m);
}
}

void* operator new(size_t size) {
  counted(allocations);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p) counted(allocations);
  std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

using frontend::SoundMixer;
using frontend::VoiceInput;

// Runs one pull of `frames` while counting.
void watched_pull(SoundMixer& m, int frames) {
  std::vector<float> out(2 * static_cast<size_t>(frames));
  waits = allocations = 0;
  watching = true;
  m.mix(out.data(), frames, 44100);
  watching = false;
}

TEST(SoundMixerNoWait, ThePullTakesNoLockAndNeitherAllocatesNorFrees) {
  // The counting itself sees a lock and an allocation made on purpose.
  {
    pthread_mutex_t probe = PTHREAD_MUTEX_INITIALIZER;
    waits = allocations = 0;
    watching = true;
    pthread_mutex_lock(&probe);
    pthread_mutex_unlock(&probe);
    // Called by name: a compiler may leave out the pair of a new-expression and its delete.
    void* made = ::operator new(sizeof(int));
    ::operator delete(made);
    watching = false;
    ASSERT_EQ(waits, 1) << "the locking calls are not wrapped: this program cannot see a mutex";
    ASSERT_EQ(allocations, 2) << "the allocation functions are not replaced";
  }

  SoundMixer m;
  auto steady = std::make_shared<eng::SoundClip>("steady", std::vector<float>(22050, 0.1f));
  auto line = std::make_shared<eng::SoundClip>("line", std::vector<float>(2205, 0.2f));
  struct Step {
    const char* what;
    std::vector<VoiceInput> voices;
  };
  std::vector<Step> steps;
  steps.push_back({"before any hand-over", {}});
  steps.push_back({"the first hand-over", {VoiceInput{1, steady, 0.0, 1.0f, 1.0f, true, 0.3f}}});
  steps.push_back({"a voice joins",
                   {VoiceInput{1, steady, 0.01, 1.0f, 1.0f, true, 0.3f},
                    VoiceInput{2, line, 0.0, 1.0f, 1.0f, false, -0.5f, eng::SoundGroup::voice}}});
  steps.push_back({"the engine jumps ahead", {VoiceInput{1, steady, 0.7, 1.0f, 1.0f, true, 0.3f}}});
  steps.push_back({"everything stops", {}});
  for (Step& s : steps) {
    if (s.what != steps.front().what) m.set_voices(s.voices, 1.0f);
    // The game thread no longer holds the line: the mixer's hand-overs are its last holders.
    s.voices.clear();
    if (&s == &steps[2]) line.reset();
    watched_pull(m, 512);
    EXPECT_EQ(waits, 0) << s.what;
    EXPECT_EQ(allocations, 0) << s.what;
    watched_pull(m, 512);  // and a pull with no new hand-over
    EXPECT_EQ(waits, 0) << s.what << ", pulled again";
    EXPECT_EQ(allocations, 0) << s.what << ", pulled again";
  }
  // The hand-overs taken are freed on the game thread, the line with them.
  m.set_voices({}, 1.0f);
}

}  // namespace
