#pragma once
// Every test file registers its Qt Test classes here; the folder's executable
// runs them all (or the one named by -class Name).
#include <QObject>
#include <functional>
#include <utility>
#include <vector>

namespace testreg {
using Factory = std::function<QObject*()>;
std::vector<std::pair<const char*, Factory>>& registry();
struct Registrar {
  Registrar(const char* name, Factory f) { registry().emplace_back(name, std::move(f)); }
};
}  // namespace testreg

#define KINSCRIBE_TEST(Class) \
  static testreg::Registrar registrar_##Class(#Class, []() -> QObject* { return new Class; });
