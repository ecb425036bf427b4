#pragma once
// A bad template is refused when it loads: the message names each expected piece (the file, the
// path to the field, what was wrong), and nothing is built from it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

namespace testsupport {

inline void ExpectRefusedAtLoad(ka::Engine& engine, const std::string& name, std::initializer_list<std::string> says) {
    try {
        ka::TemplateLibrary::Of(engine).Get(name);
        ADD_FAILURE() << name << " was taken";
    } catch (const ka::LoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("templates/" + name + ".json"), std::string::npos) << message;
        for (const std::string& piece : says) EXPECT_NE(message.find(piece), std::string::npos) << message;
    }
    EXPECT_EQ(ka::Instantiate(engine, name, {0, 0}, 0), nullptr) << name;
}

}  // namespace testsupport
