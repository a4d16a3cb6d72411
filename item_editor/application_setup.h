#pragma once

// What Ombrith's main() sets up before its window: the application's name
// and desktop entry (the window sets its own icon), and its style. The benchmarks set up the same
// way.
namespace Application {

void setUp();

} // namespace Application
