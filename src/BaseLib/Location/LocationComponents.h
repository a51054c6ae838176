// Registers the localisation components with engine::ComponentRegistry and their fields with
// engine::ComponentFields, so that layouts can carry them:
//
//   {"type": "LocationText", "fields": {"languageID": 3}}
//   {"type": "LocationImage", "fields": {"imageName": "title"}}
//
// Harmless to repeat.
#pragma once

namespace BaseLib {

void RegisterLocationComponents();

}  // namespace BaseLib
