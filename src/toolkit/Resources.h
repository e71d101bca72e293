// Data carried inside the program (stored layouts, the icon), found by name
// without regard to letter case.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

void RegisterResource(std::string_view name, std::span<const std::uint8_t> data);
std::optional<std::span<const std::uint8_t>> FindResource(std::string_view name);
