#pragma once

namespace Ombrel {
// Makes every window of every subsystem loadable by its name.
void registerForms();
}  // namespace Ombrel
