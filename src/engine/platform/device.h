#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/event.h"

#include <string_view>

namespace engine {

enum class PlatformKind { Desktop, Android, IOS };

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};
ENUM_NAMES(NetworkReachability, NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork)

/// The machine that the game runs on.
///
/// A new engine is cut off from it: it is a desktop on a local network, and opens no address. Connect changes that.
namespace Device {

/// From now on the answers are the real machine's, addresses open, and haptics reach a device that has them.
void Connect();
bool IsConnected();

PlatformKind Platform();
NetworkReachability Reachability();
/// For tests.
void FixPlatform(PlatformKind platform);
void FixReachability(NetworkReachability reachability);

/// Hands a web, mail or file address, or an absolute path, to the system's opener. Anything else is refused and logged.
bool OpenAddress(std::string_view address);
/// Raised for each address that was accepted.
Event<std::string_view>& AddressOpened();

}  // namespace Device
}  // namespace engine
