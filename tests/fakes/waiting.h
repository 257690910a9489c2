#pragma once

// The bound of a test's wait for something that comes by itself: a decode on
// a worker thread, a window, a title, another program's answer or its end. A
// wait ends as soon as the thing comes, so its bound costs a passing run
// nothing; it is far above what the thing takes on a machine busy with other
// work, so that only a thing that never comes fails the test.
inline constexpr int patientWaitMs = 60000;
