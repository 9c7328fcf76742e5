// Text as game files store it, in Windows-1251 (Russian letters and ASCII).
'use strict';

function cp1251(text) {
  return Buffer.from([...text].map((c) => {
    const code = c.codePointAt(0);
    if (code >= 0x410 && code <= 0x44f) {
      return code - 0x410 + 0xc0;
    }
    return code === 0x451 ? 0xb8 : code === 0x401 ? 0xa8 : code;
  }));
}

module.exports = {cp1251};
