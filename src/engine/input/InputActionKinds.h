#pragma once

namespace ka {

enum class InputActionType {
    Value,        // started on the first actuation, performed on every change, canceled back at rest
    Button,       // a press: started and performed on press, canceled on release, unless interactions say
    PassThrough,  // performed on every change, never started or canceled
};

enum class InputActionPhase { Waiting, Started, Performed, Canceled };

}  // namespace ka
