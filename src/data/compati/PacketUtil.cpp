/*
 * Assembles session requests in two steps: packetOf() makes a packet with only its type set, then
 * setIntegers() and setObjects() fill the argument fields that the chosen factory takes. Whatever
 * is not filled keeps the defaults of Packet, so the integers stay null rather than empty, and the
 * sequence stays 0 until the session sets it.
 */
#include "data/compati/PacketUtil.h"

#include <memory>
#include <stdexcept>

namespace zubrix {
namespace {

// Fills payloadInt only once the whole value has been accepted. A null value is neither an integer
// nor a list and is refused, while an empty list is accepted and gives an empty list, not null.
void setIntegers(Packet& packet, const WireValue& integers) {
    if (integers.is(WireValue::Kind::Integer)) {
        packet.payloadInt = std::vector<std::int32_t>{integers.integer()};
        return;
    }
    if (!integers.is(WireValue::Kind::List))
        throw std::invalid_argument("packet integers must be an integer or a list, not " +
                                    integers.describe());
    std::vector<std::int32_t> list;
    list.reserve(integers.size());
    for (const auto& element : integers.list()) {
        // Elements are not converted: a real such as 2.0 is refused even though it is whole.
        if (!element.is(WireValue::Kind::Integer))
            throw std::invalid_argument("packet integers must be integers, not " + element.describe());
        list.push_back(element.integer());
    }
    packet.payloadInt = std::move(list);
}

// A list is always spread over the two fields, so it never travels as a single object: [a, b, c]
// sends a and b.
void setObjects(Packet& packet, const WireValue& object) {
    if (object.is(WireValue::Kind::List)) {
        packet.payloadObj0 = object.element(0);
        packet.payloadObj1 = object.element(1);
    } else {
        packet.payloadObj0 = object;
    }
}

Ref<Packet> packetOf(std::int32_t type) {
    auto packet = std::make_shared<Packet>();
    packet->type = type;
    return packet;
}

}  // namespace

Ref<Packet> PacketUtil::create(std::int32_t type) {
    return packetOf(type);
}

Ref<Packet> PacketUtil::createWithInt(std::int32_t type, const WireValue& integers) {
    auto packet = packetOf(type);
    setIntegers(*packet, integers);
    return packet;
}

// Takes the integers without any check; an empty vector is kept as an empty list, not null.
Ref<Packet> PacketUtil::createWithInt(std::int32_t type, std::vector<std::int32_t> integers) {
    auto packet = packetOf(type);
    packet->payloadInt = std::move(integers);
    return packet;
}

Ref<Packet> PacketUtil::createWithObject(std::int32_t type, const WireValue& object) {
    auto packet = packetOf(type);
    setObjects(*packet, object);
    return packet;
}

Ref<Packet> PacketUtil::createWithIntAndObject(std::int32_t type, const WireValue& integers,
                                               const WireValue& object) {
    auto packet = packetOf(type);
    // An exception here leaves no half-built packet with the caller, since the packet is returned
    // only at the end.
    setIntegers(*packet, integers);
    setObjects(*packet, object);
    return packet;
}

}  // namespace zubrix
