// Hosts, https://url.spec.whatwg.org/#hosts-(domains-and-ip-addresses)
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace web {

enum class HostKind : uint8_t { domain, ipv4, ipv6, opaque, empty };

// A host kept in its serialized form (https://url.spec.whatwg.org/#concept-host-serializer):
// IPv4 dotted-decimal, IPv6 in brackets and compressed, domains in ASCII.
struct Host {
  HostKind kind = HostKind::empty;
  std::string text;
};

// https://url.spec.whatwg.org/#concept-host-parser
std::optional<Host> parse_host(std::string_view input, bool is_opaque);

// https://url.spec.whatwg.org/#concept-domain-to-ascii with beStrict = false.
std::optional<std::string> domain_to_ascii(std::string_view domain);

// https://url.spec.whatwg.org/#concept-ipv4-parser; nullopt is failure.
std::optional<uint32_t> parse_ipv4(std::string_view input);
// https://url.spec.whatwg.org/#concept-ipv6-parser
std::optional<std::array<uint16_t, 8>> parse_ipv6(std::string_view input);

std::string serialize_ipv4(uint32_t address);
std::string serialize_ipv6(const std::array<uint16_t, 8>& address);  // without brackets

bool is_forbidden_host_code_point(unsigned char c);
bool is_forbidden_domain_code_point(unsigned char c);

}  // namespace web
