#pragma once
// A template that must not load: loading it throws, and the message names its file and says what
// is wrong; nothing is made of it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/LoadError.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

namespace testsupport {

inline void ExpectRefused(ka::Engine& engine, const std::string& name, std::initializer_list<std::string> says) {
    try {
        ka::TemplateLibrary::Of(engine).Get(name);
        ADD_FAILURE() << name << " was taken";
    } catch (const ka::LoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("templates/" + name + ".json"), std::string::npos) << message;
        for (const std::string& part : says) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
    EXPECT_EQ(ka::Instantiate(engine, name, {0, 0}, 0), nullptr) << name;
}

}  // namespace testsupport
