#pragma once

#include "common/test_support/fake_bridge.h"
#include "common/test_support/fake_game.h"
#include "common/test_support/fake_retroarch.h"

#include <QMetaType>

#include <memory>

// Every way to a running game as a fake, for the tests that run one table
// over all of them.
namespace TestSupport {

enum class Way { RetroArch, Bridge };
// What the fake does wrong, as each way's fake shows it.
enum class Trouble { None, Silent, WriteNotTaken, CutShortAfterFirstWrite };

// A fake with one of its own faults (its Fault's value), for a table of
// each way's own troubles; behind a bridge, what runs there.
inline std::unique_ptr<FakeGame> fakeGameWithFault(
    Way way, int fault, FakeBridge::Behind behind = FakeBridge::Behind::RetroArch)
{
    if (way == Way::RetroArch)
        return std::make_unique<FakeRetroArch>(static_cast<FakeRetroArch::Fault>(fault));
    return std::make_unique<FakeBridge>(static_cast<FakeBridge::Fault>(fault), behind);
}

// A fake of each way with one trouble; behind a bridge, what runs there.
inline std::unique_ptr<FakeGame> fakeGame(Way way, Trouble trouble = Trouble::None,
    FakeBridge::Behind behind = FakeBridge::Behind::RetroArch)
{
    const auto k = static_cast<int>(trouble);
    if (way == Way::RetroArch) {
        using Fault = FakeRetroArch::Fault;
        constexpr Fault faults[]
            = {Fault::None, Fault::Silent, Fault::WriteNotTaken, Fault::SilentAfterWrite};
        return fakeGameWithFault(way, static_cast<int>(faults[k]));
    }
    using Fault = FakeBridge::Fault;
    constexpr Fault faults[]
        = {Fault::None, Fault::Silent, Fault::WriteNotTaken, Fault::CloseOnSecondWrite};
    return fakeGameWithFault(way, static_cast<int>(faults[k]), behind);
}

} // namespace TestSupport

Q_DECLARE_METATYPE(TestSupport::Way)
