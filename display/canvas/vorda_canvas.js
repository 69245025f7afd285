// The page side of the canvas device and its event manager, linked into the program by
// Emscripten (--js-library).
mergeInto(LibraryManager.library, {
  $VordaCanvas: {
    context: null,
    image: null,
    // Resumes the suspended call chain early when a key is typed or the canvas pressed; null
    // while none waits.
    wake: null,
    // Posts the messages that end a yield (vorda_canvas_yield); made at the first.
    channel: null,

    // Resumes the suspended call chain. The program may end inside it (exit() on Escape),
    // after which nothing more of it runs.
    goOn: function(wakeUp) {
      try {
        wakeUp();
      } catch (e) {
        if (!(e instanceof ExitStatus) && e !== 'unwind') throw e;
      }
    },

    // The window's key codes: Enter 13, Escape 27, Space 32, letters in both cases, digits
    // and the other printable characters; Tab and Backspace as their control codes, a
    // letter with Control as its control code, the arrows Left and Right as J and L; -1
    // for a key the game does not get.
    keyCode: function(event) {
      // A key typed into an input method's composition belongs to the text being composed
      // (the browser reports it with key code 229), not to the game.
      if (event.isComposing || event.keyCode === 229) return -1;
      switch (event.key) {
        case 'Enter': return 13;
        case 'Escape': return 27;
        case 'Tab': return 9;
        case 'Backspace': return 8;
        case 'Delete': return 127;
        case 'ArrowLeft': return 106;
        case 'ArrowRight': return 108;
      }
      if (event.key.length !== 1) return -1;
      var code = event.key.charCodeAt(0);
      if (code < 32 || code > 126) return -1;
      if (event.ctrlKey && /[A-Za-z]/.test(event.key)) return code & 0x1F;
      return code;
    },

    // 1 Shift, 2 Control, 4 Alt.
    modifierWord: function(event) {
      return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    },
  },

  vorda_canvas_put_rows__deps: ['$VordaCanvas'],
  vorda_canvas_put_rows: function(canvasId, rgba, width, height, firstRow, rows) {
    var v = VordaCanvas;
    if (!v.context) {
      var canvas = document.getElementById(UTF8ToString(canvasId));
      v.context = canvas.getContext('2d');
      // A canvas whose context the browser lost and gave back is blank: show it all again.
      canvas.addEventListener('contextrestored', function() {
        v.context.putImageData(v.image, 0, 0);
      });
    }
    // The image lies over the program's own copy of the frame, so nothing is copied; it is
    // made again only if the program's memory has grown (and so moved).
    if (!v.image || v.image.data.buffer !== HEAPU8.buffer) {
      v.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                              width, height);
    }
    v.context.putImageData(v.image, 0, 0, 0, firstRow, width, rows);
  },

  vorda_canvas_listen_for_keys__deps: ['$VordaCanvas'],
  vorda_canvas_listen_for_keys: function() {
    document.addEventListener('keydown', function(event) {
      if (ABORT) return;
      var code = VordaCanvas.keyCode(event);
      if (code < 0) return;
      // The browser keeps its own shortcuts (Control+R and the like).
      if (!event.ctrlKey && !event.metaKey) event.preventDefault();
      Module['_vorda_canvas_key'](code, VordaCanvas.modifierWord(event));
      if (VordaCanvas.wake) VordaCanvas.wake();
    });
  },

  // ---- The pointer: presses on the canvas, and the page's own buttons ---------------------
  // A press of the mouse's main button, a finger or a pen on the canvas reaches the game as the
  // display pixel under it: the canvas's bounding box (in CSS pixels, however the page enlarges
  // it) is mapped onto its width x height pixels. A second finger on the board is not a press.
  // The board takes no double-tap zoom, scrolling or long-press menu (the page's CSS sets
  // touch-action and user-select on it; the menu is refused here).
  // Module.vordaPressKey(code) hands a key to the game as if typed, for the page's buttons.
  vorda_canvas_listen_for_pointer__deps: ['$VordaCanvas'],
  vorda_canvas_listen_for_pointer: function(canvasId) {
    var canvas = document.getElementById(UTF8ToString(canvasId));
    function pixel(offset, length, pixels) {
      return Math.min(pixels - 1, Math.max(0, Math.floor(offset * pixels / length)));
    }
    canvas.addEventListener('pointerdown', function(event) {
      if (ABORT || !event.isPrimary || event.button !== 0) return;
      event.preventDefault();
      var box = canvas.getBoundingClientRect();
      Module['_vorda_canvas_press'](pixel(event.clientX - box.left, box.width, canvas.width),
                                    pixel(event.clientY - box.top, box.height, canvas.height));
      if (VordaCanvas.wake) VordaCanvas.wake();
    });
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    Module['vordaPressKey'] = function(code) {
      if (ABORT) return;
      Module['_vorda_canvas_key'](code, 0);
      if (VordaCanvas.wake) VordaCanvas.wake();
    };
  },

  vorda_canvas_wait__deps: ['$VordaCanvas'],
  vorda_canvas_wait: function(timeout) {
    Asyncify.handleSleep(function(wakeUp) {
      var timer = null;
      function resume() {
        if (timer !== null) clearTimeout(timer);
        VordaCanvas.wake = null;
        VordaCanvas.goOn(wakeUp);
      }
      VordaCanvas.wake = resume;
      if (timeout >= 0) timer = setTimeout(resume, timeout);
    });
  },

  // The browser runs the tasks already waiting (keys and presses, a frame to draw), then the
  // chain goes on: a message the page posts to itself comes after them, and, unlike a timer,
  // is not held back by the browser's least delay for timers set one after another.
  vorda_canvas_yield__deps: ['$VordaCanvas'],
  vorda_canvas_yield: function() {
    Asyncify.handleSleep(function(wakeUp) {
      var v = VordaCanvas;
      if (!v.channel) v.channel = new MessageChannel();
      v.channel.port1.onmessage = function() {
        v.channel.port1.onmessage = null;
        v.goOn(wakeUp);
      };
      v.channel.port2.postMessage(null);
    });
  },
});
