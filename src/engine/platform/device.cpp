/*
 * Tells the platform and the network's reach, and opens addresses. The real machine is asked only
 * after Connect; until then the answers are a desktop on a local network, and an accepted address
 * is merely announced through the event. A fixed platform or reachability goes before either
 * answer. All of this state is kept per engine.
 */
#include "engine/platform/device.h"

#include "engine/core/log.h"
#include "engine/core/per_engine.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <optional>
#include <string>

namespace engine::Device {
namespace {

struct State {
    bool IsConnected = false;
    std::optional<PlatformKind> Platform;
    std::optional<NetworkReachability> Reachability;
    Event<std::string_view> AddressOpened;
};

bool StartsWithAny(std::string_view text, std::initializer_list<std::string_view> beginnings)
{
    return std::ranges::any_of(beginnings, [text](std::string_view beginning) { return text.starts_with(beginning); });
}

NetworkReachability ReachabilityOf(const ifaddrs& interface)
{
    // getifaddrs may list an interface without an address, which then counts as not reachable.
    const int family = interface.ifa_addr ? interface.ifa_addr->sa_family : AF_UNSPEC;
    const bool isRunning = (interface.ifa_flags & IFF_RUNNING) && !(interface.ifa_flags & IFF_LOOPBACK);
    if (!isRunning || (family != AF_INET && family != AF_INET6))
        return NetworkReachability::NotReachable;
    // The kind is judged by the start of the name: "wwan0" is a carrier's network, while "eth0"
    // and "wlan0" are local.
    return StartsWithAny(interface.ifa_name, {"ww", "rmnet", "pdp_ip"})
               ? NetworkReachability::ReachableViaCarrierDataNetwork
               : NetworkReachability::ReachableViaLocalAreaNetwork;
}

/// The best of the machine's interfaces. No packet is sent.
NetworkReachability ProbeNetwork()
{
    NetworkReachability best = NetworkReachability::NotReachable;
    ifaddrs* interfaces = nullptr;
    // On failure there is no list to free, and the network counts as not reachable.
    if (getifaddrs(&interfaces) != 0)
        return best;
    for (const ifaddrs* interface = interfaces; interface; interface = interface->ifa_next)
        best = std::max(best, ReachabilityOf(*interface));
    freeifaddrs(interfaces);
    return best;
}

}  // namespace

void Connect()
{
    PerEngine<State>().IsConnected = true;
}

bool IsConnected()
{
    return PerEngine<State>().IsConnected;
}

PlatformKind Platform()
{
    const std::string_view name = IsConnected() ? SDL_GetPlatform() : "";
    const PlatformKind real = name == "Android" ? PlatformKind::Android
                              : name == "iOS"   ? PlatformKind::IOS
                                                : PlatformKind::Desktop;
    return PerEngine<State>().Platform.value_or(real);
}

NetworkReachability Reachability()
{
    if (const auto fixed = PerEngine<State>().Reachability)
        return *fixed;
    return IsConnected() ? ProbeNetwork() : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void FixPlatform(PlatformKind platform)
{
    PerEngine<State>().Platform = platform;
}

void FixReachability(NetworkReachability reachability)
{
    PerEngine<State>().Reachability = reachability;
}

bool OpenAddress(std::string_view address)
{
    // The opener is given the address as one argument, which must not read as an option.
    if (!StartsWithAny(address, {"https://", "http://", "mailto:", "file://", "/"})) {
        Log::Warning("\"{}\" is not an address that can be opened", address);
        return false;
    }
    // SDL needs a string that ends in a null, which a string_view does not promise, hence the
    // copy.
    if (IsConnected() && SDL_OpenURL(std::string(address).c_str()) != 0) {
        Log::Warning("Could not open {}: {}", address, SDL_GetError());
        return false;
    }
    // Listeners get a view of the caller's text, so one that keeps the address must copy it.
    AddressOpened().Raise(address);
    return true;
}

Event<std::string_view>& AddressOpened()
{
    return PerEngine<State>().AddressOpened;
}

}  // namespace engine::Device
