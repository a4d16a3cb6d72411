#pragma once

// What Vessivar's main() sets up before its window: the application's name,
// icon and desktop entry, and its style. The benchmarks set up the same way.
namespace Application {

void setUp();

} // namespace Application
