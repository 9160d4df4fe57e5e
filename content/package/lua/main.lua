-- The entry module. It runs once at start, before the globals uiRoot and uiManager exist; what it defines
-- here is there for every chunk that the main environment runs later.

local pages = require 'pages'

Debug.Log('main.lua: ready')

--- Opens a page of a bundle in the Lua view, with a title.
function OpenBundlePage(title, bundle, asset)
    return uiManager:OpenView('UI/UI_Luaview', { title, pages.Chunk(bundle, asset) })
end
