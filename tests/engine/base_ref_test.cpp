// Reference counting, the autorelease pool, the owning pointer, the create() helper and the log.

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Counts its living instances, so a leak or an early destruction shows up as a number. onDestroy
// runs from the destructor, after the count went down, which lets a test act in the middle of a
// drain.
class Tracked : public Ref {
public:
    Tracked() { ++alive; }
    ~Tracked() override {
        --alive;
        if (onDestroy) {
            onDestroy();
        }
    }
    bool init(bool succeed) { return succeed; }
    static inline int alive = 0;
    std::function<void()> onDestroy;
};

class RefTest : public ::testing::Test {
protected:
    // The drain comes first because objects still held by the pool would count as alive.
    void TearDown() override {
        AutoreleasePool::drain();
        EXPECT_EQ(Tracked::alive, 0);
    }
};

TEST_F(RefTest, CreateAutoreleasesOrDestroysAFailedSetUp) {
    Tracked* made = createAutoreleased<Tracked>(true);
    ASSERT_NE(made, nullptr);
    // This one reference is the pool's, so the drain below destroys the object.
    EXPECT_EQ(made->referenceCount(), 1u);
    EXPECT_EQ(AutoreleasePool::size(), 1u);
    EXPECT_EQ(createAutoreleased<Tracked>(false), nullptr);
    EXPECT_EQ(Tracked::alive, 1) << "the failed one is gone at once";
    AutoreleasePool::drain();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, ARetainedObjectOutlivesTheDrain) {
    Tracked* made = createAutoreleased<Tracked>(true);
    // The count is now 2, the pool's and the test's; the drain takes one and release() the last.
    made->retain();
    AutoreleasePool::drain();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(made->referenceCount(), 1u);
    made->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, ObjectsAutoreleasedWhileDrainingAreDrainedToo) {
    Tracked* outer = createAutoreleased<Tracked>(true);
    // The new object enters the pool while it is being drained, so drain() must go on until the
    // pool is empty.
    outer->onDestroy = [] { createAutoreleased<Tracked>(true); };
    AutoreleasePool::drain();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(AutoreleasePool::size(), 0u);
}

TEST_F(RefTest, RefPtrHoldsAndLetsGo) {
    Tracked* made = createAutoreleased<Tracked>(true);
    {
        RefPtr<Tracked> first(made);
        RefPtr<Tracked> second = first;
        // One reference each for the pool, first and second.
        EXPECT_EQ(made->referenceCount(), 3u);
        RefPtr<Tracked> moved = std::move(second);
        // A move hands the reference over, so the count stays at 3 and second is left empty.
        EXPECT_EQ(made->referenceCount(), 3u);
        EXPECT_FALSE(second);
        AutoreleasePool::drain();
        EXPECT_EQ(Tracked::alive, 1);
        first.reset();
        EXPECT_EQ(made->referenceCount(), 1u);
        // The temporary copies in the braces are gone after this statement, so moved and the two
        // elements make 3.
        std::vector<RefPtr<Tracked>> list{moved, moved};
        EXPECT_EQ(made->referenceCount(), 3u);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, TheLogGoesToOneSinkThatTestsCanCapture) {
    std::vector<std::string> outer;
    // The returned sink must be kept and put back, since the new one refers to the local outer.
    LogSink previous = setLogSink([&](std::string_view line) { outer.emplace_back(line); });
    {
        LogCapture capture;
        log("one");
        logf("two %d", 2);
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"one", "two 2"}));
        EXPECT_TRUE(capture.contains("wo 2"));
        EXPECT_FALSE(capture.contains("three"));
    }
    log("after");
    EXPECT_EQ(outer, std::vector<std::string>{"after"}) << "the capture gave the sink back";
    setLogSink(std::move(previous));
}

} // namespace
} // namespace engine
