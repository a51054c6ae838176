/*
 * Binds the layout field names of the two localisation components to setters that write the
 * matching public member. The names are the strings layouts use, so renaming one here breaks the
 * layouts that carry it. The setters only store the value and start no refresh.
 */
#include "BaseLib/Location/LocationComponents.h"

#include <functional>
#include <string>

#include "BaseLib/Location/LocationImage.h"
#include "BaseLib/Location/LocationText.h"
#include "engine/UI/ComponentFields.h"

namespace BaseLib {

void RegisterLocationComponents() {
    engine::ComponentFields::Register<LocationText>("LocationText")
        .Field<int32_t>("languageID", std::function<void(LocationText&, int32_t)>(
                                          [](LocationText& t, int32_t id) { t.languageID = id; }));
    engine::ComponentFields::Register<LocationImage>("LocationImage")
        .Field<std::string>("imageName", std::function<void(LocationImage&, std::string)>(
                                             [](LocationImage& i, std::string name) { i.imageName = std::move(name); }));
}

}  // namespace BaseLib
