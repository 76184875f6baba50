#pragma once
// InputFieldHolder: one field of an account form: the text input and the message line under
// it, which shows the field's default hint, or a check's error in red.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class InputField;
class Text;
}

namespace Common::Account {

class InputFieldHolder : public engine::Behaviour {
    ENGINE_COMPONENT(InputFieldHolder)
public:
    static constexpr engine::Color errorColor{0.95f, 0.36f, 0.33f, 1};

    std::string Text() const;
    void SetText(std::string value);
    void ShowDefaultMessage();
    void ShowMessage(const std::string& message, bool error);

protected:
    void OnEnable() override { ShowDefaultMessage(); }

public:
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Text> messageText;
    std::string defaultMessage;
    // The colour of a message that is no error (the form's own text colour).
    engine::Color normalColor{1, 1, 1, 1};
};

}  // namespace Common::Account
