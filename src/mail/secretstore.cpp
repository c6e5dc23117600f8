/*
 * Keeps one process-wide store: a MemorySecretStore until Install replaces it, deleting the
 * previous one.
 */
#include "secretstore.h"

#include <memory>

namespace secrets {
namespace {
std::unique_ptr<SecretStore>& Current()
{
    static std::unique_ptr<SecretStore> store = std::make_unique<MemorySecretStore>();
    return store;
}
} // namespace

SecretStore& Store() { return *Current(); }

void Install(SecretStore* store) { Current().reset(store); }
} // namespace secrets
