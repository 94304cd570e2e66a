// The prompt for a book's password, on the spread player and on the phone
// page: a named dialog with a labelled field. While it is up the rest of the
// page is out of reach (inert, so nothing behind it opens) and Tab goes
// round its own two controls.
(function (exports) {
  'use strict';

  function make(tag, className, attributes) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    for (const [k, v] of Object.entries(attributes || {})) node.setAttribute(k, v);
    return node;
  }

  // options: { texts (interface texts), gate (passwordGate), covered (the
  // elements it keeps out of reach), opened (called once the password is
  // right, after the prompt is gone) }
  function askPassword(options) {
    const { texts, gate } = options;
    const label = make('label', 'q-password-label', { id: 'q-password-label', for: 'q-password-input' });
    label.textContent = texts.password;
    const input = make('input', '', { id: 'q-password-input', type: 'password', autocomplete: 'off' });
    const error = make('div', 'q-error', { role: 'alert' });
    const ok = make('button', 'q-ok', { type: 'submit' });
    ok.textContent = texts.ok;
    const buttons = make('div', 'q-buttons');
    buttons.append(ok);
    const form = make('form', 'q-dialog', { role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': label.id });
    form.append(label, input, error, buttons);
    const prompt = make('div', 'q-dialog-back q-password');
    prompt.append(form);

    const held = (options.covered || []).filter((e) => e && !e.inert);
    for (const e of held) e.inert = true;
    form.addEventListener('keydown', (e) => {
      if (e.key !== 'Tab') return;
      const [first, last] = [input, ok];
      const to = e.shiftKey ? (document.activeElement === first ? last : null) : (document.activeElement === last ? first : null);
      if (!to) return;
      e.preventDefault();
      to.focus();
    });
    form.addEventListener('submit', (e) => {
      e.preventDefault();
      if (!gate.check(input.value)) {
        error.textContent = texts.wrongPassword;
        input.select();
        return;
      }
      prompt.remove();
      for (const c of held) c.inert = false;
      options.opened();
    });
    document.body.append(prompt);
    input.focus();
    return prompt;
  }

  exports.askPassword = askPassword;
})(self.Quillora = self.Quillora || {});
