/*
 * Defines the one journal pointer that all probes share; null records nothing.
 */
#include "support/probe.h"

namespace testing_support {
std::vector<std::string>* Probe::journal = nullptr;
}
