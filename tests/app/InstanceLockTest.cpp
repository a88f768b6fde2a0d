#include "base/InstanceLock.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A name of the test's own, so as not to meet a station running on the machine. The real
// program and its lock across processes: StationProcessTest.
QString testName() {
    return QStringLiteral("Zorvan Velquor prueba %1").arg(QCoreApplication::applicationPid());
}

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    base::InstanceLock first(testName());
    base::InstanceLock second(testName());
    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.tryLock()) << "asking again keeps it";
    EXPECT_FALSE(second.tryLock());
    EXPECT_FALSE(second.isLocked());
    first.unlock();
    EXPECT_FALSE(first.isLocked());
    EXPECT_TRUE(second.tryLock());
    {
        base::InstanceLock third(testName());
        EXPECT_FALSE(third.tryLock());
    }
    EXPECT_TRUE(second.isLocked()) << "a refused holder's end took the lock with it";
}

} // namespace
