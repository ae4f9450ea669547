// Turns a page of ANSI art into a PNG with ansilove, the renderer the pictures of the sets
// are looked at through.
#pragma once

#include <filesystem>

// Renders `ans` to `png`, `columns` wide; throws std::runtime_error naming the file when
// ansilove is missing or fails.
void renderPng(const std::filesystem::path& ans, const std::filesystem::path& png, int columns);
